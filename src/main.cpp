// citrus-brawl: the game. All the work happens in the app layer; this only hands over the
// command line.
#include "platform/app/App.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv); }
