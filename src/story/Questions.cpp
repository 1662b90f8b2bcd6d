#include "story/Questions.hpp"

namespace {

void writeAsking(console::Console& console, const Hero& hero, const Asking& asking) {
    console.text(asking.line);
    if (!asking.afterName.utf8().empty()) {
        console.name(hero.name);
        console.text(asking.afterName);
    }
    console.endLine();
    writeGap(console, asking.gap);
}

} // namespace

void writeGap(console::Console& console, Gap gap) {
    switch (gap) {
    case Gap::block: console.blockGap(); break;
    case Gap::shortBlock: console.endLine(); break;
    case Gap::none: break;
    }
}

std::int32_t writeOptions(console::Console& console, std::span<const Option> options,
                          std::int32_t first) {
    std::int32_t number = first;
    for (const Option& option : options) {
        console.option(number++);
        console.line(option.text);
    }
    return number;
}

const Option* optionAnswered(std::span<const Option> options, std::int32_t first,
                             std::int32_t answer) {
    if (answer < first || answer - first >= static_cast<std::int64_t>(options.size())) {
        return nullptr;
    }
    return &options[static_cast<std::size_t>(answer - first)];
}

bool react(console::Console& console, Hero& hero, const Option* answered) {
    return answered == nullptr || answered->react == nullptr || answered->react(console, hero);
}

bool ask(console::Console& console, Hero& hero, const SingleQuestion& question) {
    // Asked again after a word that is no number: the lead-in was read already.
    bool firstAsking = true;
    const auto answer = readAnswer(console, [&] {
        console.beginQuestion();
        if (firstAsking) {
            writeAsking(console, hero, question.asking);
        }
        firstAsking = false;
        writeOptions(console, question.options, 1);
        writeGap(console, question.after);
        console.endQuestion();
    });
    return answer && react(console, hero, optionAnswered(question.options, 1, *answer));
}

bool ask(console::Console& console, Hero& hero, const RepeatingQuestion& question) {
    bool firstAsking = true;
    const std::span<const Option> leaving{&question.leaving, 1};
    std::int32_t leavingAnswer = 0;
    return askRepeatedly(
        console,
        [&] {
            if (firstAsking) {
                writeAsking(console, hero, question.asking);
            }
            firstAsking = false;
            leavingAnswer = writeOptions(console, question.options, 1);
            writeOptions(console, leaving, leavingAnswer);
            console.blockGap();
        },
        [&](std::int32_t answer) {
            const Option* answered = answer == leavingAnswer
                                         ? &question.leaving
                                         : optionAnswered(question.options, 1, answer);
            if (!react(console, hero, answered)) {
                return AfterAnswer::runEnded;
            }
            return answer == leavingAnswer ? AfterAnswer::leave : AfterAnswer::askAgain;
        });
}
