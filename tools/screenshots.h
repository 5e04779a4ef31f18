#pragma once
// "xmposrender screens STORE OUTDIR WIDTHxHEIGHT": every main window of the
// program opened offscreen on a screen of the given size, over a copy of
// the Store with a few documents of a shop day added, each drawn to a PNG.

namespace xmpos::screenshots {

// The whole subcommand, from the program's arguments; its exit status.
int run(int argc, char* argv[]);

} // namespace xmpos::screenshots
