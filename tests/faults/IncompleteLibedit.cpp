// A line-editing library that lacks one of the calls the game needs, as an old or a stripped-down
// build of libedit would: the game must not take it. Built once for each call, with LACKS_<call>
// defined for the one left out; what it does export traps, for the game must call none of it.

#define ULV_EXPORT(call)                                                                           \
    extern "C" __attribute__((visibility("default"))) void call() { __builtin_trap(); }

#ifndef LACKS_el_init
ULV_EXPORT(el_init)
#endif
#ifndef LACKS_el_end
ULV_EXPORT(el_end)
#endif
#ifndef LACKS_el_set
ULV_EXPORT(el_set)
#endif
#ifndef LACKS_el_wset
ULV_EXPORT(el_wset)
#endif
#ifndef LACKS_el_get
ULV_EXPORT(el_get)
#endif
#ifndef LACKS_el_gets
ULV_EXPORT(el_gets)
#endif
#ifndef LACKS_el_line
ULV_EXPORT(el_line)
#endif
#ifndef LACKS_el_cursor
ULV_EXPORT(el_cursor)
#endif
#ifndef LACKS_el_deletestr
ULV_EXPORT(el_deletestr)
#endif
#ifndef LACKS_el_resize
ULV_EXPORT(el_resize)
#endif
#ifndef LACKS_history_init
ULV_EXPORT(history_init)
#endif
#ifndef LACKS_history_end
ULV_EXPORT(history_end)
#endif
#ifndef LACKS_history
ULV_EXPORT(history)
#endif
