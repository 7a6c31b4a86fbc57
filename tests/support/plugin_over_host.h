// @file A test's stand-in host window, its scratch configuration directory and the shipped DLL
// loaded over them as the editor loads it.
#pragma once

#include "support/loaded_plugin.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace glyphora::testing {

class PluginOverHost : public ::testing::Test {
  protected:
    explicit PluginOverHost(const std::wstring& scratchName) : dir(scratchName) {}

    StandInHost host;
    ScratchDir dir;
    std::unique_ptr<LoadedPlugin> plugin;

    std::wstring iniPath() const { return dir.file(L"Glyphora.ini"); }

    // Loads the DLL over `settings` (no file when empty); what it asked so far is forgotten.
    void start(const std::string& settings = "") {
        host.configDir = dir.path();
        if (!settings.empty()) {
            ASSERT_TRUE(writeFileBytes(iniPath(), settings));
        }
        plugin = std::make_unique<LoadedPlugin>();
        ASSERT_TRUE(plugin->loaded());
        plugin->setInfo(host.nppData());
        host.messages.clear();
    }
};

} // namespace glyphora::testing
