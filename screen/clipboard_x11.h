// The clipboard owner: its own X connection on its own thread.
#pragma once

#include <string>

namespace screen {

// Offers `text` as the CLIPBOARD selection (TARGETS, TIMESTAMP, MULTIPLE,
// UTF8_STRING, STRING, TEXT, COMPOUND_TEXT) and in cut buffer 0, taking the
// selection back if another client had it. Returns at once; the X work happens
// on the clipboard thread.
void offer_clipboard(const std::string& text);

// On the way out: while the program owns CLIPBOARD and a clipboard manager
// owns CLIPBOARD_MANAGER, asks the manager to take the contents (SAVE_TARGETS)
// and serves its requests until it answers or a short limit passes. Returns at
// once when there is nothing to hand over. Called by every normal ending.
void hand_over_clipboard();

}  // namespace screen
