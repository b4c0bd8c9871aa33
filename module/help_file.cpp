/*
 * Parses the help HTML by plain string search on a lowercased copy that keeps every position of
 * the original, so offsets found in the copy cut the original text. Each "<section" tag with a
 * well-formed id becomes a topic holding the text up to the next "</section", titled with its
 * first heading with the tags removed. FindHelpTopic searches the parsed topics in file order, and
 * HelpContentsHtml turns them into a list of "#<context>" links.
 */
#include "help_file.h"

#include <cctype>

namespace {

// Changes bytes one for one, so length and offsets match the original.
std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void SkipSpaces(const std::string& text, std::size_t& at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
}

// Reads ` id = "123" >` from `at` (just past "<section"); the number, or -1 when the tag is not
// a numbered section. `at` ends past the tag's ">" either way.
int SectionNumber(const std::string& lower, std::size_t& at)
{
    const std::size_t close = lower.find('>', at);
    std::size_t p = at;
    // With no '>' left, `at` moves to the end, which ends the caller's scan.
    at = close == std::string::npos ? lower.size() : close + 1;
    if (p >= lower.size() || !IsSpace(lower[p]))
        return -1;
    SkipSpaces(lower, p);
    if (lower.compare(p, 2, "id") != 0)
        return -1;
    p += 2;
    SkipSpaces(lower, p);
    if (p >= lower.size() || lower[p] != '=')
        return -1;
    ++p;
    SkipSpaces(lower, p);
    if (p >= lower.size() || lower[p] != '"')
        return -1;
    const std::size_t first = ++p;
    while (p < lower.size() && std::isdigit(static_cast<unsigned char>(lower[p])))
        ++p;
    // Up to 9 digits keeps the number within int for std::stoi.
    if (p == first || p - first > 9 || p >= lower.size() || lower[p] != '"')
        return -1;
    const int number = std::stoi(lower.substr(first, p - first));
    ++p;
    SkipSpaces(lower, p);
    // Only spaces may follow the closing quote; when there was no '>', `close` is npos and the tag
    // fails.
    return p == close ? number : -1;
}

// Removes everything from '<' to '>'; character entities stay as written.
std::string StripTags(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (const char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text;
}

// The text of the first heading (<h1> to <h6>) of a topic.
std::string FirstHeading(const std::string& html)
{
    const std::string lower = Lower(html);
    // Tags such as "<hr>" or "<head>" are passed over because their third character is not 1 to 6;
    // an unclosed heading gives an empty title.
    for (std::size_t at = lower.find("<h"); at != std::string::npos; at = lower.find("<h", at + 2)) {
        const char level = at + 2 < lower.size() ? lower[at + 2] : '\0';
        if (level < '1' || level > '6')
            continue;
        const std::size_t start = lower.find('>', at);
        const std::size_t end = lower.find(std::string("</h") + level, start);
        if (start == std::string::npos || end == std::string::npos)
            return {};
        return StripTags(html.substr(start + 1, end - start - 1));
    }
    return {};
}

}  // namespace

// A section without a valid number is skipped, but the scan continues inside it. A section with no
// closing tag ends parsing, and the topics found before it are kept. Each topic's html starts just
// after its opening tag's '>'.
std::vector<HelpTopic> ParseHelpFile(const std::string& html)
{
    const std::string lower = Lower(html);
    std::vector<HelpTopic> topics;
    std::size_t at = 0;
    while ((at = lower.find("<section", at)) != std::string::npos) {
        at += 8;
        const int number = SectionNumber(lower, at);
        if (number < 0)
            continue;
        const std::size_t end = lower.find("</section", at);
        if (end == std::string::npos)
            break;
        HelpTopic topic;
        topic.context = number;
        topic.html = html.substr(at, end - at);
        topic.title = FirstHeading(topic.html);
        topics.push_back(std::move(topic));
        // Scanning resumes at the closing tag, so a section nested inside a topic is not read as a
        // topic of its own.
        at = end;
    }
    return topics;
}

// The first topic with that context wins when numbers repeat.
std::optional<HelpTopic> FindHelpTopic(const std::vector<HelpTopic>& topics, int context)
{
    for (const HelpTopic& topic : topics) {
        if (topic.context == context)
            return topic;
    }
    return std::nullopt;
}

std::string HelpContentsHtml(const std::vector<HelpTopic>& topics, const std::string& fileName)
{
    std::string html = "<h2>Contents of " + fileName + "</h2><ul>";
    for (const HelpTopic& topic : topics) {
        const std::string number = std::to_string(topic.context);
        // A topic without a heading is listed as "Topic <context>".
        html += "<li><a href=\"#" + number + "\">" + (topic.title.empty() ? "Topic " + number : topic.title) +
                "</a></li>";
    }
    return html + "</ul>";
}
