// Every text that the program shows by number: game events, hints, objectives, disconnect reasons, item
// and scroll announcements, read from "game\\messages.xml". Each text handed out has the file's
// substitutions applied:
//
//     kaMessagesManager messages(core);
//     if (!messages.Load()) ...                  // the program goes on without the catalogue
//     std::string text;
//     int colour;
//     if (messages.GetMessage(60006, text, colour)) ...
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class wkICore;

struct kaMessage {
    std::string text;
    // Sound name; may be empty.
    std::string sound;
    // ARGB, alpha in the top byte.
    int32_t colour;
};

// Every occurrence of `id` in a text becomes `text`.
struct kaMessageSubstitution {
    std::string id;
    std::string text;
};

class kaMessagesManager {
public:
    static constexpr const char* kFileName = "game\\messages.xml";
    // A message without a colour is yellow; one whose colour does not read is white.
    static constexpr int32_t kDefaultColour = static_cast<int32_t>(0xFFFFFF00);
    static constexpr int32_t kUnreadableColour = static_cast<int32_t>(0xFFFFFFFF);

    // `core` is not owned and outlives the catalogue.
    explicit kaMessagesManager(wkICore& core) : core(core) {}
    virtual ~kaMessagesManager() = default;

    // Adds the file's substitutions and the messages not yet known; clears nothing. False, with the
    // catalogue unchanged, when the file is missing, does not parse or has no "root" element.
    bool Load();
    // Load, from the text of a messages file.
    bool LoadText(std::string_view text);

    // For an unknown id: empty text, colour -1 and false.
    bool GetMessage(int id, std::string& text, int& colour) const;
    // Empty for an unknown id.
    std::string GetMessageSound(int id) const;
    // Applies the substitutions in file order, each over the text the earlier ones left; always true.
    bool ApplySubstitutions(std::string& text) const;

    // A "col" value: an optional "0x" and hexadecimal digits that fit 32 bits; anything else reads as
    // kUnreadableColour.
    static int32_t ParseColour(const std::string& value);

private:
    wkICore& core;
    std::map<int, kaMessage> Messages;
    std::vector<kaMessageSubstitution> Substitutions;
};
