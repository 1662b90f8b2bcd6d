/*
 * Runs the story's questions: ask writes the options, reads a number, turns it into an option and
 * follows it, again and again where the question repeats. An option's effects come in a fixed
 * order: reply, sale, act. The flag run.over links the parts: ask sets it when the input ends, an
 * act may set it too, and both ask and play stop going on once it is set.
 */
#include "story/Questions.hpp"

#include "story/Shop.hpp"

namespace {

void writeGap(console::Console& console, Gap gap) {
    switch (gap) {
    case Gap::block: console.blockGap(); break;
    case Gap::shortBlock: console.endLine(); break;
    case Gap::none: break;
    }
}

void writeOptionLine(console::Console& console, const Option& option, const Seller& seller) {
    console.text(option.text);
    if (option.sale) {
        writePrice(console, option.sale->price, seller.priceShown);
    }
    console.endLine();
}

void writeQuestion(console::Console& console, const Question& question, bool firstAsking) {
    console.beginQuestion();
    if (firstAsking || question.askingEveryTime) {
        tell(console, question.asking);
    }
    std::int32_t number = 1;
    for (const Option& option : question.options) {
        console.option(number++);
        writeOptionLine(console, option, question.seller);
    }
    writeGap(console, question.after);
    console.endQuestion();
}

// None for a number that picks no option.
const Option* optionPicked(std::span<const Option> options, std::int32_t answer) {
    // The size is made signed so that the comparison with the signed answer stays signed. Of four
    // options, answer 4 gives index 3, while 0 and 5 give null.
    if (answer < 1 || answer > static_cast<std::int64_t>(options.size())) {
        return nullptr;
    }
    return &options[static_cast<std::size_t>(answer) - 1];
}

void follow(Run& run, const Option& option, const Seller& seller) {
    tell(run.console, option.reply);
    if (option.sale) {
        sell(run.console, run.hero, *option.sale, seller.refusal);
    }
    if (option.act != nullptr) {
        option.act(run);
    }
}

} // namespace

void tell(console::Console& console, const Lines& told) {
    console.lines(told.lines);
    // An option without a reply must not leave a gap behind.
    if (told.lines.size() > 0) {
        writeGap(console, told.gap);
    }
}

void play(Run& run, std::initializer_list<Act> parts) {
    for (const Act part : parts) {
        if (!run.over) {
            part(run);
        }
    }
}

void ask(Run& run, const Question& question) {
    console::Console& console = run.console;
    for (bool firstAsking = true; !run.over; firstAsking = false) {
        writeQuestion(console, question, firstAsking);
        std::int32_t answer = 0;
        const console::NumberRead read = console.readNumber(answer);
        // When the rest of the line cannot be skipped either, control falls to the next test,
        // which ends the run.
        if (read == console::NumberRead::notANumber && console.skipRestOfLine()) {
            continue;
        }
        if (read != console::NumberRead::ok) {
            run.over = true;
            return;
        }
        const Option* picked = optionPicked(question.options, answer);
        if (picked != nullptr) {
            follow(run, *picked, question.seller);
        }
        // Comparing addresses works because picked points into this same span. A repeating
        // question needs at least one option, as back() is undefined on an empty span.
        if (question.repeats == Repeats::no || picked == &question.options.back()) {
            return;
        }
    }
}
