#pragma once

// A hidden panel waits off screen at this size until it is shown again.
constexpr int kParkedSize = 50;
