#pragma once
// The program entry: keeps a damaged settings file aside (and tells the
// user once), chooses the interface language, creates the main window and
// the about box, then runs the screenshot mode or the message loop. Every
// exception that reaches it is shown. The result is 0, except for a
// screenshot run that showed an error, which gives 1.

int WinMain();
