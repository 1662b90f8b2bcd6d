#include "console/Console.hpp"

#include "console/Characters.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace console {

namespace {

// The end of the input is no white space.
bool isPendingWhiteSpace(int byte) {
    return byte != InputBuffer::end && console::isWhiteSpace(static_cast<char>(byte));
}

bool isDigit(int byte) { return byte >= '0' && byte <= '9'; }

// Where to cut the word so that no letter is split: at the start of the letter that spans the
// cut, if one does. Stray continuation bytes belong to no letter and are cut like any byte, so
// a name of nothing but them still keeps its full width.
std::size_t startOfSplitLetter(const std::string& word, std::size_t cut) {
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && isUtf8Continuation(word[start])) {
        --start;
    }
    const bool splitsLetter = start < cut && start + utf8LetterLength(word[start]) > cut;
    return splitsLetter ? start : cut;
}

// The seven letters all lie in the range where Latin-1 is Unicode itself: U+00C0 to U+00FF,
// whose UTF-8 second byte is the Latin-1 byte less 0x40.
char latin1ForUtf8Tail(unsigned char tail) { return static_cast<char>(tail + 0x40U); }

char singleByteFor(unsigned char tail, Encoding encoding) {
    return encoding == Encoding::latin1 ? latin1ForUtf8Tail(tail) : cp850ForUtf8Tail(tail);
}

void appendEncoded(std::string& out, std::string_view utf8, Encoding encoding) {
    if (encoding == Encoding::utf8) {
        out.append(utf8);
        return;
    }
    // The ASCII between two letters goes in one piece: copying byte by byte was most of the
    // game's own time in a long session.
    for (std::size_t letter = utf8.find('\xC3'); letter != std::string_view::npos;
         letter = utf8.find('\xC3')) {
        out.append(utf8.substr(0, letter));
        // Texts are checked when compiled, so a 0xC3 always starts one of the seven letters.
        out.push_back(singleByteFor(static_cast<unsigned char>(utf8[letter + 1]), encoding));
        utf8.remove_prefix(letter + 2);
    }
    out.append(utf8);
}

} // namespace

void OutputSink::writeQuestion(const QuestionLines& question) {
    std::size_t lineBegin = 0;
    for (const std::size_t lineEnd : question.lineEnds) {
        write(question.bytes.substr(lineBegin, lineEnd - lineBegin));
        lineBegin = lineEnd;
    }
    if (lineBegin < question.bytes.size()) {
        write(question.bytes.substr(lineBegin));
    }
}

std::size_t QuestionLines::linesAfterOptions() const {
    if (options.empty()) {
        return 0;
    }
    const std::size_t lastOptionLineEnd = options.back().end + 1;
    const auto endedLines = std::count_if(lineEnds.begin(), lineEnds.end(),
                                          [&](std::size_t end) { return end > lastOptionLineEnd; });
    const std::size_t lastLineEnd = lineEnds.empty() ? 0 : lineEnds.back();
    const bool lineLeftOpen = lastLineEnd >= lastOptionLineEnd && lastLineEnd < bytes.size();
    return static_cast<std::size_t>(endedLines) + (lineLeftOpen ? 1U : 0U);
}

int InputBuffer::refillAndPeek() {
    if (ended_) {
        return end;
    }
    piece_ = refill();
    next_ = 0;
    ended_ = piece_.empty();
    return ended_ ? end : static_cast<unsigned char>(piece_[0]);
}

Console::Console(InputBuffer& input, OutputSink& output, KeySource& keys, Encoding encoding)
    : input_{input}, output_{output}, keys_{keys}, encoding_{encoding} {}

void Console::text(Text fixedText) { appendEncoded(pendingLine_, fixedText.utf8(), encoding_); }

void Console::line(Text fixedText) {
    text(fixedText);
    endLine();
}

void Console::lines(std::initializer_list<Text> fixedLines) {
    for (const Text fixedLine : fixedLines) {
        line(fixedLine);
    }
}

void Console::number(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    pendingLine_.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void Console::name(std::string_view playerName) { pendingLine_.append(playerName); }

void Console::endLine() {
    if (!questionOpen_) {
        pendingLine_.push_back('\n');
        flushLine();
        return;
    }
    // An option's line is open until its first line end.
    if (!options_.empty() && options_.back().end == options_.back().begin) {
        options_.back().end = pendingLine_.size();
    }
    pendingLine_.push_back('\n');
    lineEnds_.push_back(pendingLine_.size());
}

void Console::endBlock() {
    endLine();
    blockGap();
}

void Console::endShortBlock() {
    endLine();
    endLine();
}

void Console::blockGap() {
    endLine();
    endLine();
}

void Console::block(std::initializer_list<Text> fixedLines) {
    lines(fixedLines);
    blockGap();
}

void Console::shortBlock(std::initializer_list<Text> fixedLines) {
    lines(fixedLines);
    endLine();
}

void Console::beginQuestion() {
    flushLine();
    questionOpen_ = true;
    options_.clear();
    lineEnds_.clear();
}

void Console::option(std::int32_t answer) {
    const std::size_t begin = pendingLine_.size();
    number(answer);
    startOption(std::string_view{pendingLine_}.substr(begin), begin);
    pendingLine_.append(". ");
}

void Console::entry(std::string_view key) { startOption(key, pendingLine_.size()); }

// The line stays open, its end at its beginning, until its first line end.
void Console::startOption(std::string_view typed, std::size_t begin) {
    OptionLine& line = options_.emplace_back();
    line.typed.assign(typed);
    line.begin = begin;
    line.end = begin;
}

void Console::endQuestion() {
    questionOpen_ = false;
    if (!pendingLine_.empty()) {
        output_.writeQuestion({pendingLine_, options_, lineEnds_});
        questionOnOffer_ = true;
    }
    pendingLine_.clear();
    options_.clear();
}

void Console::flushLine() {
    if (!pendingLine_.empty()) {
        output_.write(pendingLine_);
    }
    pendingLine_.clear();
}

int Console::peekByte() { return input_.peek(); }

int Console::takeByte() {
    const int byte = peekByte();
    if (byte != InputBuffer::end) {
        input_.skip();
    }
    return byte;
}

bool Console::skipWhiteSpace() {
    flushLine();
    while (isPendingWhiteSpace(peekByte())) {
        input_.skip();
    }
    return peekByte() != InputBuffer::end;
}

std::optional<char> Console::readKey() {
    const auto key = takeKey();
    answerRead();
    return key;
}

std::optional<std::string> Console::readWord(std::size_t maxBytes) {
    auto word = takeWord(maxBytes);
    answerRead();
    return word;
}

NumberRead Console::readNumber(std::int32_t& number) {
    const NumberRead read = takeNumber(number);
    answerRead();
    return read;
}

void Console::answerRead() {
    if (questionOnOffer_) {
        output_.questionAnswered();
    }
    questionOnOffer_ = false;
}

std::optional<char> Console::takeKey() {
    if (!skipWhiteSpace()) {
        return std::nullopt;
    }
    return static_cast<char>(takeByte());
}

std::optional<std::string> Console::takeWord(std::size_t maxBytes) {
    if (!skipWhiteSpace()) {
        return std::nullopt;
    }
    std::string word;
    for (int byte = peekByte(); byte != InputBuffer::end && !isPendingWhiteSpace(byte);
         byte = peekByte()) {
        // Past the field's width the word is still consumed, just not kept.
        if (word.size() <= maxBytes) {
            word.push_back(static_cast<char>(byte));
        }
        input_.skip();
    }
    cutToWidth(word, maxBytes);
    return word;
}

void Console::cutToWidth(std::string& word, std::size_t maxBytes) const {
    if (word.size() <= maxBytes) {
        return;
    }
    word.resize(encoding_ == Encoding::utf8 ? startOfSplitLetter(word, maxBytes) : maxBytes);
}

NumberRead Console::takeNumber(std::int32_t& number) {
    if (!skipWhiteSpace()) {
        return NumberRead::endOfInput;
    }
    const bool negative = peekByte() == '-';
    if (negative || peekByte() == '+') {
        input_.skip();
    }
    if (!isDigit(peekByte())) {
        return NumberRead::notANumber;
    }
    // The magnitude, which for the smallest 32-bit number is one more than the largest; once past
    // its limit the digits are still consumed, so 64 bits never overflow.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    const std::int64_t limit = negative ? -lowest : highest;
    std::int64_t magnitude = 0;
    bool inRange = true;
    for (int byte = peekByte(); isDigit(byte); byte = peekByte()) {
        input_.skip();
        if (inRange) {
            magnitude = magnitude * 10 + (byte - '0');
            inRange = magnitude <= limit;
        }
    }
    if (!inRange) {
        return NumberRead::notANumber;
    }
    number = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return NumberRead::ok;
}

bool Console::skipRestOfLine() {
    for (int byte = takeByte(); byte != InputBuffer::end; byte = takeByte()) {
        if (byte == '\n') {
            return true;
        }
    }
    return false;
}

void Console::pause(Text prompt) {
    writePromptLine(prompt);
    waitForKey(AfterPause::storyGoesOn);
}

void Console::pauseBeforeTheEnd(Text prompt) {
    writePromptLine(prompt);
    waitForKey(AfterPause::gameEnds);
}

bool Console::finalWait(Text lastLine) {
    writePromptLine(lastLine);
    if (takeByte() == InputBuffer::end) {
        return false;
    }
    waitForKey(AfterPause::gameEnds);
    return true;
}

void Console::writePromptLine(Text prompt) {
    promptLine_.clear();
    appendEncoded(promptLine_, prompt.utf8(), encoding_);
    promptLine_.push_back('\n');
    pendingLine_.append(promptLine_);
    flushLine();
}

void Console::waitForKey(AfterPause after) { keys_.waitForKey(promptLine_, after); }

} // namespace console
