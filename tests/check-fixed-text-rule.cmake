# A fixed text the console cannot show must not compile, and one it can show must: the check runs
# while compiling, and fails without throwing, so it holds where exceptions are off too.
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=src -DWORK_DIR=dir -P check-fixed-text-rule.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
# A rejected text is rejected for the reason the compiler's message names: the character rule's
# unless a third argument names another.
function(compile_text name literal expected_to_compile)
  set(reason aFixedTextHoldsACharacterTheConsoleCannotShow)
  if(ARGC GREATER 3)
    set(reason ${ARGV3})
  endif()
  set(source ${WORK_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"console/Text.hpp\"\nconsole::Text text() { return ${literal}; }\n")
  foreach(exceptions -fexceptions -fno-exceptions)
    execute_process(
      COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${exceptions} -I${SOURCE_DIR} ${source}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected_to_compile AND NOT status EQUAL 0)
      message(FATAL_ERROR "${name} (${exceptions}) did not compile:\n${output}")
    endif()
    if(NOT expected_to_compile AND
       (status EQUAL 0 OR NOT output MATCHES "${reason}"))
      message(FATAL_ERROR "${name} (${exceptions}) was not rejected for its text:\n${output}")
    endif()
  endforeach()
endfunction()
compile_text(umlaut "\"Gr\\xC3\\xBC\\xC3\\x9F\" \"e\\n\"" ON)
compile_text(typographic-quote "\"\\xE2\\x80\\x9CHallo\"" OFF)
compile_text(lone-lead-byte "\"Ende\\xC3\"" OFF)
compile_text(tab "\"a\\tb\"" OFF)
compile_text(name-placeholder "\"Hallo, {name}!\"" ON)
set(brace_rule aFixedTextHoldsABraceThatIsNoNamePlaceholder)
compile_text(misspelt-placeholder "\"Hallo, {nam}!\"" OFF ${brace_rule})
compile_text(lone-closing-brace "\"Hallo, name}!\"" OFF ${brace_rule})
compile_text(placeholder-cut-short "\"Hallo, {name\"" OFF ${brace_rule})
