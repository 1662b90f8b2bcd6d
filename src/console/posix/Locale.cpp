#include "console/posix/Locale.hpp"

#include "console/LocaleEncoding.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <unistd.h>

namespace console {

namespace {

// The variables in the order the C library reads them for the character set.
std::string localeName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

bool characterSetIs(const char* codeset) { return std::strcmp(nl_langinfo(CODESET), codeset) == 0; }

} // namespace

TerminalLetters lettersOfStandardOutput() {
    if (isatty(STDOUT_FILENO) == 0) {
        return {};
    }
    LocaleFacts locale{localeName(), std::setlocale(LC_CTYPE, "") != nullptr, {}};
    if (locale.installed) {
        locale.codeset = nl_langinfo(CODESET);
    }
    const Encoding encoding = encodingForTerminal(locale);
    if (encoding == Encoding::utf8 && !characterSetIs("UTF-8")) {
        // C.UTF-8 comes with the C library itself, whatever locales the system has.
        return {encoding, std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr};
    }
    return {encoding, locale.installed};
}

} // namespace console
