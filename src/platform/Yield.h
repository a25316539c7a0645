#pragma once

// Lets the window system process pending events, as long loops must do to keep the
// window responsive and to let a close request through.
//
// Calls that come less than a few milliseconds after the previous one return at once,
// so that a loop over a million rows does not spend its time in the event loop; pending
// input still gets through at least every few milliseconds of work.
void YieldToWindowSystem();

// Tests can make every call process events.
void setYieldAlwaysProcesses(bool always);
