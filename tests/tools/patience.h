// How long a test tool waits for something the sound program does at once (a
// map request, an answer to a selection request, another process's end):
// harness.PATIENCE_S of the end-to-end tests. On a machine whose every core is
// busy with other work, under a sanitizer, such waits have taken well over the
// 15 s that one of them once allowed; a program that never gets there is told
// apart all the same, only later.
#pragma once

#include <chrono>

namespace tools {

constexpr auto PATIENCE = std::chrono::seconds(60);

}  // namespace tools
