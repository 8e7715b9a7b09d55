#pragma once

#include "chronal/layout/GimbrelForm.h"
#include "chronal/sync/Registry.h"
#include "platform/forms/Form.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/ProgramFolderTest.h"

#include <memory>

// A window 12000 by 9000 twips wrapped at scale 1, with a registry of its own.
class LayoutTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        form = std::make_unique<Form>();
        form->setObjectName(QStringLiteral("frmTest"));
        form->Move(0, 0, 12000, 9000);
        wrapper = std::make_unique<GimbrelForm>(*form, registry);
    }
    void TearDown() override
    {
        wrapper.reset();
        form.reset();
        ProgramFolderTest::TearDown();
    }

    // A control of the window, placed in twips.
    template <class T>
    T *place(const QString &name, int left, int top, int width, int height)
    {
        return PlaceControl(new T(form.get()), name, left, top, width, height);
    }

    RegistryStore store;
    Registry registry{store};
    std::unique_ptr<Form> form;
    std::unique_ptr<GimbrelForm> wrapper;
};
