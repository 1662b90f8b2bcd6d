#include "console/Characters.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// What a line end leaves behind, or a line of blanks, is no answer typed ahead; anything else is.
TEST(HoldsMoreThanWhiteSpace, TakesTheSixBlanksOfCAsNothing) {
    const std::string blanks = " \t\n\r\v\f";
    EXPECT_FALSE(console::holdsMoreThanWhiteSpace(blanks));
    EXPECT_FALSE(console::holdsMoreThanWhiteSpace(""));
    for (const char other : {'2', 'x', '\x1b', '\0', '\x81', '\xA0'}) {
        EXPECT_TRUE(console::holdsMoreThanWhiteSpace(blanks + other)) << static_cast<int>(other);
    }
}

struct LeadCase {
    unsigned char lead;
    std::size_t letterLength;   // a valid letter's bytes, 0 for none
    std::size_t bytesFollowing; // what a key's lead byte announces
};

void PrintTo(const LeadCase& c, std::ostream* out) { *out << "lead 0x" << std::hex << +c.lead; }

class Utf8Lead : public testing::TestWithParam<LeadCase> {};

// The two rules agree on every lead of a valid letter and part where no valid letter starts: a
// name is never cut inside a valid letter, and a pause takes every byte a key's lead announces.
TEST_P(Utf8Lead, StartsALetterOrAnnouncesTheBytesOfAKey) {
    const LeadCase& c = GetParam();
    const char lead = static_cast<char>(c.lead);
    EXPECT_EQ(console::utf8LetterLength(lead), c.letterLength);
    EXPECT_EQ(console::utf8BytesFollowing(lead), c.bytesFollowing);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Lead,
    testing::Values(LeadCase{0x41, 0, 0}, LeadCase{0x7F, 0, 0},
                    // A continuation byte starts nothing.
                    LeadCase{0x80, 0, 0}, LeadCase{0xBF, 0, 0},
                    // Overlong: no valid letter, yet a key of two bytes.
                    LeadCase{0xC0, 0, 1}, LeadCase{0xC1, 0, 1},
                    // ä, ö, ü and ß are C3 and one more.
                    LeadCase{0xC2, 2, 1}, LeadCase{0xC3, 2, 1}, LeadCase{0xDF, 2, 1},
                    LeadCase{0xE0, 3, 2}, LeadCase{0xEF, 3, 2}, LeadCase{0xF0, 4, 3},
                    LeadCase{0xF4, 4, 3},
                    // Beyond Unicode: no valid letter, yet a key of four bytes.
                    LeadCase{0xF5, 0, 3}, LeadCase{0xF7, 0, 3},
                    // Nothing in UTF-8 starts with these.
                    LeadCase{0xF8, 0, 0}, LeadCase{0xFF, 0, 0}));

TEST(Utf8Continuation, IsTenAndSixBitsAnyOtherByteIsNot) {
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(console::isUtf8Continuation(static_cast<char>(byte)), byte >= 0x80 && byte < 0xC0)
            << byte;
    }
}

} // namespace
