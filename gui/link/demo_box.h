#pragma once
// The box stand-in of `chanforge --demo`: started on a pseudo-terminal
// inside the editor, with the chosen COM port led to it for this run.

namespace cf::boxsim {
class BoxSimulator;
}

class CMainFrame;

namespace demobox {

// Starts the stand-in for the frame's box type and redirects the frame's
// COM port to it; false (and the user told) when it cannot start.
bool start(CMainFrame& frame);
// The running stand-in, or nullptr.
cf::boxsim::BoxSimulator* running();

} // namespace demobox
