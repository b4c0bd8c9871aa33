// Base of the engine suites: scripted prompts that fail the test on any unexpected box, the
// cached reading, no trace.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "claim_facts.h"
#include "family_builder.h"
#include "scripted_prompts.h"
#include "trace.h"

namespace fixture {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompts.onUnexpected = [](const std::string& m) { ADD_FAILURE() << m; };
        SetEngineReadMode(EngineReadMode::Cached);
    }
    void TearDown() override
    {
        SetEngineReadMode(EngineReadMode::Cached);
        SetTraceSink(nullptr);
    }

    ScriptedPrompts prompts;
};

}  // namespace fixture
