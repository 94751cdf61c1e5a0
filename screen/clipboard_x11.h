// The clipboard owner: its own X connection on its own thread.
#pragma once

#include <string>

namespace screen {

// Offers `text` as the CLIPBOARD selection (TARGETS, TIMESTAMP, MULTIPLE,
// UTF8_STRING, STRING, TEXT, COMPOUND_TEXT) and in cut buffer 0, taking the
// selection back if another client had it. Returns at once; the X work happens
// on the clipboard thread.
void offer_clipboard(const std::string& text);

}  // namespace screen
