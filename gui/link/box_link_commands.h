#pragma once
// The box commands of the main frame and the list view: load from and send
// to the box, box software version, switching the box to a row's channel,
// and the event-info start-up tool. Installed into every CMainFrame.

class CMainFrame;

namespace boxcommands {

void loadFromBox(CMainFrame& frame);
void sendToBox(CMainFrame& frame);
void showBoxVersion(CMainFrame& frame);
// "&Switch to this channel" and Ctrl+Enter: the current row's channel, by
// its number text while the numbers are unsorted.
void switchToCurrentRow(CMainFrame& frame);
// Right double click: channel number as the row gives it.
void switchToNumber(CMainFrame& frame, int number);
void showEventInfo(CMainFrame& frame);

} // namespace boxcommands
