// The module's help file: an HTML file holding one section per help context number,
//   <section id="542"><h2>Title</h2> ... </section>
// read without any widget so that topics and contents can be checked on their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HelpTopic {
    int context = 0;
    std::string title;  // the text of the section's first heading
    std::string html;   // what lies inside the section
};

// Every section of the file, in file order.
std::vector<HelpTopic> ParseHelpFile(const std::string& html);
// The section of `context`; nothing when the file has none.
std::optional<HelpTopic> FindHelpTopic(const std::vector<HelpTopic>& topics, int context);
// The contents page: a link to every topic ("#<context>").
std::string HelpContentsHtml(const std::vector<HelpTopic>& topics, const std::string& fileName);
