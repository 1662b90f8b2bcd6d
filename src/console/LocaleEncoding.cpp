#include "console/LocaleEncoding.hpp"

#include <optional>
#include <string_view>

namespace console {

namespace {

// "ISO-8859-1", "iso88591" and "ISO_8859-1" are the same character set to the C library.
std::string withoutPunctuation(std::string_view name) {
    std::string simple;
    for (const char character : name) {
        if (character >= 'A' && character <= 'Z') {
            simple.push_back(static_cast<char>(character - 'A' + 'a'));
        } else if ((character >= 'a' && character <= 'z') ||
                   (character >= '0' && character <= '9')) {
            simple.push_back(character);
        }
    }
    return simple;
}

std::optional<Encoding> encodingOfCodeset(std::string_view codeset) {
    const std::string simple = withoutPunctuation(codeset);
    if (simple == "utf8") {
        return Encoding::utf8;
    }
    if (simple == "iso88591" || simple == "iso885915") {
        return Encoding::latin1;
    }
    if (simple == "cp850" || simple == "ibm850") {
        return Encoding::cp850;
    }
    return std::nullopt;
}

bool isPlainLocale(std::string_view name) { return name.empty() || name == "C" || name == "POSIX"; }

// A locale name reads language_TERRITORY.codeset@modifier; only the codeset tells the letters.
std::string_view codesetInName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    const std::string_view codeset = name.substr(dot + 1);
    return codeset.substr(0, codeset.find('@'));
}

} // namespace

// Code page 850 only where the locale asks for it by name: a terminal that says nothing clear
// is far likelier to speak UTF-8 than the game's old console.
Encoding encodingForTerminal(const LocaleFacts& locale) {
    if (isPlainLocale(locale.name)) {
        return Encoding::utf8;
    }
    if (locale.installed) {
        return encodingOfCodeset(locale.codeset).value_or(Encoding::utf8);
    }
    if (withoutPunctuation(locale.name).find("utf8") != std::string::npos) {
        return Encoding::utf8;
    }
    return encodingOfCodeset(codesetInName(locale.name)).value_or(Encoding::utf8);
}

} // namespace console
