// The question box shown on its own (no question protocol around it): a
// heading, a text and answers, on either copy, to look at how each screen
// draws it.
#include <string>
#include <vector>

#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/question_box.h"

// question ANSWERABLE FIXED TITLE HEADING TEXT LABEL...
KV_SCENE(question) {
    if (args.size() < 6) return "error question: ANSWERABLE FIXED TITLE HEADING TEXT LABEL...";
    std::vector<const char*> labels;
    for (size_t i = 5; i < args.size(); ++i) labels.push_back(args[i].c_str());
    labels.push_back(nullptr);
    // The box belongs to the copy's windows, as every window does.
    new UQuestionBox(args[2].c_str(), args[3].c_str(), args[4].c_str(), labels.data(), 0,
                     std::stoi(args[1]), short(std::stoi(args[0])));
    return "ok question";
}
