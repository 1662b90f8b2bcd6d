// libedit's reads wait for the player inside the library, out of reach of the wraps of the C
// library's calls. This member is only linked when the game calls them, and then libedit is
// linked too.

#include "FlushCounts.hpp"

#include <cwchar>

struct editline;

extern "C" {

const char* __real_el_gets(editline* editor, int* count);
const char* __wrap_el_gets(editline* editor, int* count) {
    coverage::flushCounts();
    return __real_el_gets(editor, count);
}

const wchar_t* __real_el_wgets(editline* editor, int* count);
const wchar_t* __wrap_el_wgets(editline* editor, int* count) {
    coverage::flushCounts();
    return __real_el_wgets(editor, count);
}

int __real_el_getc(editline* editor, char* character);
int __wrap_el_getc(editline* editor, char* character) {
    coverage::flushCounts();
    return __real_el_getc(editor, character);
}

int __real_el_wgetc(editline* editor, wchar_t* character);
int __wrap_el_wgetc(editline* editor, wchar_t* character) {
    coverage::flushCounts();
    return __real_el_wgetc(editor, character);
}

} // extern "C"
