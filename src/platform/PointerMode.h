#pragma once

// A window's pointer modes: the arrow, the busy hourglass, and the hand of the push buttons.
enum PointerMode { PointerArrow = 0, PointerBusy = 11, PointerHand = 99 };
