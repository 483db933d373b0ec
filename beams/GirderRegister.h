#pragma once
// CGirderRegister: the beam types the labels of a run name, entered in the
// project's catalogue before the beams are fitted. It reads the beam types
// of the current floor once, by group (frame 101, foundation 104,
// secondary 102, linking 111), so that a label too small to register (a
// width or height below 10, registered as 1) takes the type of its name
// that the floor already has.

#include "beams/GirderSymbol.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

#include <map>
#include <string>

class CGirderRegister {
public:
    static constexpr int kGroups[] = {101, 104, 102, 111};
    static constexpr int kGroupCount = 4;

    // Reads the types of the current floor; without one the command line
    // says so and nothing is known.
    CGirderRegister();
    virtual ~CGirderRegister() = default;

    // Registers the type of every label with a name and a size (section-only
    // labels aside) under its group, in one batch inside a project
    // transaction; a type that cannot be registered is named on the command
    // line and the others go on.
    void Regist(const KxArray<GirderSymbol*>& labels);

    // The group a label's type code registers under: 111 and 112 are frame
    // beams (101), 121 secondary (102), 131 and 132 foundation (104), 147
    // and 157 linking (111); every other code is its own group.
    static int GetGroupType(int typeCode);
    // The group's place in kGroups, or -1.
    static int GetGroupIndex(int group);

private:
    void Init();

    std::map<std::wstring, int> m_mapIds[kGroupCount];
};
