#pragma once

// Waits the given number of seconds on a monotonic clock while the window system keeps
// handling events. The processor sleeps between events.
void WaitSeconds(double seconds);
