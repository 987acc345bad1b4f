// The question box shown on its own (no question protocol around it): a
// heading, a text and answers, on either copy, to look at how each screen
// draws it.
#include <memory>

#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/question_box.h"

namespace {

UQuestionBox* shown = nullptr;

}  // namespace

// question ANSWERABLE FIXED TITLE HEADING TEXT LABEL...
KV_SCENE(question) {
    if (args.size() < 6) return "error question: ANSWERABLE FIXED TITLE HEADING TEXT LABEL...";
    std::vector<const char*> labels;
    for (size_t i = 5; i < args.size(); ++i) labels.push_back(args[i].c_str());
    labels.push_back(nullptr);
    shown = new UQuestionBox(args[2].c_str(), args[3].c_str(), args[4].c_str(), labels.data(), 0,
                             std::stoi(args[1]), short(std::stoi(args[0])));
    return "ok question";
}

// ask HOSTANSWERS FIXED TITLE HEADING TEXT LABEL...: the question protocol
// on this copy alone (no peer asked).
KV_SCENE(ask_here) {
    if (args.size() < 6) return "error ask_here";
    std::vector<const char*> labels;
    for (size_t i = 5; i < args.size(); ++i) labels.push_back(args[i].c_str());
    labels.push_back(nullptr);
    int a = app->AskUser(args[2].c_str(), args[3].c_str(), args[4].c_str(), labels.data(), 0, std::stoi(args[1]),
                         short(std::stoi(args[0])), 0);
    return "answer " + std::to_string(a);
}
