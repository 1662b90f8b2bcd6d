#include "GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The twelve questions of the game as the player meets them: how many options each offers,
// numbered from 1 in order, and which answer leaves a repeating one. Each is reached by a path
// of answers and then answered in every way that matters.

namespace {

using Offered = std::vector<std::pair<std::string, std::string>>;

const std::string toTheTown = "s\nAnna\n2\n3\n1\n5\n";

struct QuestionCase {
    const char* name;
    std::string path; // the answers that lead to the question, up to its answer
    std::int32_t options;
    std::int32_t leavingAnswer; // 0 for a question asked once
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

// The questions the game asked, in order, when `typed` was all the player typed.
std::vector<Offered> questionsAsked(const std::string& typed) {
    Session session{typed};
    Hero hero;
    playUlv(session.console, hero);
    return session.screen.questions;
}

// What the game asks after the question that `path` leads to is answered with `answer`; none
// when the run ends first.
std::optional<Offered> askedAfter(const QuestionCase& c, std::int32_t answer) {
    const std::size_t before = questionsAsked(c.path).size();
    const std::vector<Offered> asked = questionsAsked(c.path + std::to_string(answer) + "\n");
    if (asked.size() <= before) {
        return std::nullopt;
    }
    return asked[before];
}

class Question : public testing::TestWithParam<QuestionCase> {
protected:
    Offered target() {
        const std::vector<Offered> asked = questionsAsked(GetParam().path);
        return asked.empty() ? Offered{} : asked.back();
    }
};

TEST_P(Question, OffersItsOptionsNumberedFromOneInOrder) {
    const QuestionCase& c = GetParam();
    const Offered offered = target();
    ASSERT_EQ(offered.size(), static_cast<std::size_t>(c.options));
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const std::int32_t number = static_cast<std::int32_t>(i) + 1;
        EXPECT_EQ(offered[i].first, std::to_string(number));
        EXPECT_TRUE(offered[i].second.starts_with(std::to_string(number) + ". "))
            << offered[i].second;
    }
}

// An unlisted answer asks a repeating question again and moves a single one on.
TEST_P(Question, IsAskedAgainAfterAnUnlistedAnswerOnlyWhenItRepeats) {
    const QuestionCase& c = GetParam();
    const Offered offered = target();
    for (const std::int32_t unlisted : {0, c.options + 1}) {
        const std::optional<Offered> next = askedAfter(c, unlisted);
        if (c.leavingAnswer != 0) {
            EXPECT_EQ(next, offered) << "after " << unlisted;
        } else {
            EXPECT_NE(next, offered) << "after " << unlisted;
        }
    }
}

// A single question moves on after every listed answer. A repeating one moves on only with its
// leaving answer, its last: any other goes back to it or into a place of its own, never where
// leaving leads.
TEST_P(Question, MovesOnAfterAnyAnswerOnceOrOnlyWithTheLeavingAnswer) {
    const QuestionCase& c = GetParam();
    const Offered offered = target();
    if (c.leavingAnswer == 0) {
        for (std::int32_t answer = 1; answer <= c.options; ++answer) {
            EXPECT_NE(askedAfter(c, answer), offered) << "after " << answer;
        }
        return;
    }
    EXPECT_EQ(c.leavingAnswer, c.options) << "the leaving option comes last";
    const std::optional<Offered> afterLeaving = askedAfter(c, c.leavingAnswer);
    EXPECT_NE(afterLeaving, offered);
    for (std::int32_t answer = 1; answer < c.leavingAnswer; ++answer) {
        EXPECT_NE(askedAfter(c, answer), afterLeaving) << "after " << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OfTheGame, Question,
    testing::Values(QuestionCase{"WakingUp", "s\nAnna\n", 2, 0},
                    QuestionCase{"ManInThePark", "s\nAnna\n2\n", 3, 3},
                    QuestionCase{"ArrivalInTheOtherWorld", "s\nAnna\n2\n3\n", 2, 0},
                    QuestionCase{"Master", "s\nAnna\n2\n3\n1\n", 5, 5},
                    QuestionCase{"StrangersRequest", toTheTown, 2, 0},
                    QuestionCase{"Magician", toTheTown + "1\n", 4, 0},
                    QuestionCase{"Town", toTheTown + "2\n", 4, 4},
                    QuestionCase{"Merchant", toTheTown + "2\n1\n", 4, 4},
                    QuestionCase{"Smith", toTheTown + "2\n2\n", 5, 5},
                    QuestionCase{"Tavern", toTheTown + "2\n3\n", 4, 4},
                    QuestionCase{"InnkeepersInformation", toTheTown + "2\n3\n2\n", 3, 0},
                    QuestionCase{"Mirror", toTheTown + "2\n4\n", 2, 0}),
    [](const testing::TestParamInfo<QuestionCase>& param) { return param.param.name; });

} // namespace
