// The catalogue of unit templates, read once from the unit data file and searched by id or by name.
// Both deliverables load the same file with this code.
#pragma once

#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class wkICore;

class kaUnitTemplateManager {
public:
    static constexpr const char* kFileName = "game/units.xml";

    explicit kaUnitTemplateManager(wkICore* core);
    virtual ~kaUnitTemplateManager() = default;
    kaUnitTemplateManager(const kaUnitTemplateManager&) = delete;
    kaUnitTemplateManager& operator=(const kaUnitTemplateManager&) = delete;

    // Opens the file through the engine's file system. False, with a log record, when it cannot be
    // opened, does not parse or has no "root" element.
    bool Load(const std::string& fileName = kFileName);
    // The same from text already in memory; the name is for the log.
    bool LoadFromText(std::string_view text, std::string_view fileName);

    const kaUnitTemplate* FindById(uint32_t id) const;
    // The first template in id order with exactly this name; with evil set only ids from 100 up match.
    const kaUnitTemplate* FindByName(const std::string& name, bool evil) const;

    // The program's loading gives every template its icons; see kaUnitTemplate::ResolveIcons.
    void ResolveIcons(const std::function<bool(int32_t)>& hasIcon);

    uint32_t GetCount() const { return static_cast<uint32_t>(templates.size()); }

private:
    wkICore* core;
    std::map<uint32_t, std::unique_ptr<kaUnitTemplate>> templates;
};
