// The hooks of the kit tests' copy: its pictures are named to a list the
// tests read; the other hooks do nothing.
#include <string>
#include <vector>

#include "ui/kit/pictures.h"

std::vector<std::string> kittest_picture_names;

void sendpicturename(const char* file) { kittest_picture_names.push_back(file ? file : ""); }

// The rest of the copy's hooks: nothing to do in the kit's tests.
#include "ui/kit/bapp.h"
void playsound(int, int) {}
void timehook() {}
void playhook(int) {}
int commandhook(WINDOW, long) { return 0; }
int nullhook() { return 0; }
