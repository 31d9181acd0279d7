#pragma once

#include "core/Progress.h"
#include "core/schema/NewDatabase.h"
#include "support/ScratchDatabase.h"

// Base of the tests that need a complete, empty current database on every
// configured engine.
class CurrentDatabaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
    }
};
