#pragma once
// --startup-time: how long the program takes from its process start to the
// first frame of the list view that shows rows. The process start comes from
// /proc/self/stat, so the loading of the Qt libraries and the static
// initialisers count as well.

class CMainFrame;

namespace startuptimer {

// Notes when main() was entered; cheap enough to call on every start.
void noteMainEntered();

// Once the frame's list view has painted rows after the first activation,
// prints "first-paint-ms: <n>" (and "main-entered-ms: <n>") to stdout and
// quits the event loop with 0, without asking or storing anything.
void reportFirstPaint(CMainFrame& frame);

} // namespace startuptimer
