// A name longer than its field on a UTF-8 console: the cut steps back only over a letter it
// would split, never over bytes that belong to no letter.

#include "../GameDouble.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

constexpr std::size_t fieldWidth = 31;

struct CutCase {
    const char* name;
    std::string typed;
    std::string kept;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

std::string caseName(const testing::TestParamInfo<CutCase>& info) { return info.param.name; }

class NameCutOnUtf8 : public testing::TestWithParam<CutCase> {};

TEST_P(NameCutOnUtf8, KeepsWholeLettersAndTheFullWidthOtherwise) {
    Session session{GetParam().typed + "\n", console::Encoding::utf8};
    EXPECT_EQ(session.console.readWord(fieldWidth), GetParam().kept);
    EXPECT_EQ(session.pendingInput(), "\n");
}

// Text before the letter, so that the letter starts 1, 2 or 3 bytes before the cut. A letter
// placed there spans the cut only with its true length: one byte less and it would seem to end
// right at the cut and be kept split.
const std::string a28(28, 'a');
const std::string a29(29, 'a');
const std::string a30(30, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, NameCutOnUtf8,
    testing::Values(
        CutCase{"TwoByteLetterFitsExactly", a29 + "\xC3\xA4" + "b", a29 + "\xC3\xA4"},
        CutCase{"TwoByteLetterLedByC2AcrossTheCut", a30 + "\xC2\xA9", a30},
        CutCase{"TwoByteLetterLedByDFAcrossTheCut", a30 + "\xDF\xBF", a30},
        CutCase{"ThreeByteLetterAcrossTheCut", a29 + "\xE2\x82\xAC", a29},
        CutCase{"ThreeByteLetterLedByE0AcrossTheCut", a29 + "\xE0\xA4\x85", a29},
        CutCase{"ThreeByteLetterLedByEFAcrossTheCut", a29 + "\xEF\xBF\xBD", a29},
        CutCase{"FourByteLetterAcrossTheCut", a29 + "\xF0\x9F\x98\x80", a29},
        CutCase{"FourByteLetterStartingThreeBytesBeforeTheCut", a28 + "\xF0\x9F\x98\x80", a28},
        CutCase{"FourByteLetterLedByF4AcrossTheCut", a28 + "\xF4\x8F\xBF\xBF", a28},
        CutCase{"WholeThreeByteLetterThenAStrayContinuationByte", a28 + "\xE2\x82\xAC\x80",
                a28 + "\xE2\x82\xAC"},
        CutCase{"WholeLetterThenAStrayContinuationByte", a29 + "\xC3\xA4\x80", a29 + "\xC3\xA4"},
        CutCase{"OverlongLeadC1StartsNoLetter", a30 + "\xC1\x80", a30 + "\xC1"},
        CutCase{"InvalidLeadF5StartsNoLetter", a28 + "\xF5\x80\x80\x80", a28 + "\xF5\x80\x80"},
        CutCase{"InvalidLeadFFStartsNoLetter", a30 + "\xFF\x80", a30 + "\xFF"},
        CutCase{"StrayContinuationBytesOnly", std::string(40, '\x80'),
                std::string(fieldWidth, '\x80')},
        CutCase{"StrayContinuationBytesAfterText", a29 + "b\x80\x80\x80\x80", a29 + "b\x80"},
        CutCase{"LeadBytesOnly", std::string(40, '\xC3'), std::string(fieldWidth, '\xC3')}),
    caseName);

// The field of the game is wide, but the cut steps back over a letter at any width, down to a
// letter that starts the word.
TEST(NameCutOnUtf8, ALetterAtTheStartOfANarrowFieldGoesWhole) {
    Session session{"\xC3\xA4x\n", console::Encoding::utf8};
    EXPECT_EQ(session.console.readWord(1), "");
    EXPECT_EQ(session.pendingInput(), "\n");
}

} // namespace
