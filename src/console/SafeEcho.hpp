#pragma once

#include "console/Encoding.hpp"

#include <string>
#include <string_view>

namespace console {

// The bytes as a terminal should receive them: every control character but the line end
// becomes '?'. Fixed texts hold none, so this only ever touches what the player typed into the
// name, where an escape sequence would otherwise recolour or clear the player's screen.
// Code page 850 has letters where Latin-1 and UTF-8 have their C1 controls, so those count as
// controls only in the two.
std::string withHarmlessControls(std::string_view bytes, Encoding encoding);

} // namespace console
