// Key handling shared by the games' interim builders.
#pragma once

// Polls until ESCAPE; every other key is read and dropped.
void wait_for_escape();
