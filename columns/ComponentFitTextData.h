#pragma once
// An outline with the text that names it, the record of the grouped column
// run: the text is the nearest one within reach of the outline's centre, and
// the name is its content without blanks, upper-cased (or a name given for an
// outline that has no text).

#include <vector>

#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;
class AcDbText;

template <class Outline, class Text>
class CComponentFitTextData {
public:
    CComponentFitTextData() = default;
    explicit CComponentFitTextData(Outline* outline) : m_pOutline(outline) {}
    CComponentFitTextData(const CComponentFitTextData&) = delete;
    CComponentFitTextData& operator=(const CComponentFitTextData&) = delete;
    virtual ~CComponentFitTextData() = default;

    void SetText(Text* text) {
        m_pText = text;
        m_strName = text ? CString(text->textStringConst()) : CString();
        m_strName.Remove(L' ');
        m_strName.Remove(L'\t');
        m_strName.Remove(L'\x3000');
        m_strName.MakeUpper();
    }
    // Deletes (true) or closes (false) the outline and the text, and forgets them.
    void Release(bool deleteObjects) {
        Drop(m_pOutline, deleteObjects);
        Drop(m_pText, deleteObjects);
    }

    Outline* m_pOutline = nullptr;
    Text* m_pText = nullptr;
    CString m_strName;

private:
    template <class T>
    static void Drop(T*& object, bool deleteObjects) {
        if (object) {
            if (deleteObjects)
                delete object;
            else
                object->close();
        }
        object = nullptr;
    }
};

using CPillarFitText = CComponentFitTextData<AcDbPolyline, AcDbText>;

// Each record in order takes the nearest text left in the pool, measured from
// the centre of its outline's extents to the text's position (the earlier
// text on equal distances), when that is less than maxDistance; a text taken
// leaves the pool. The texts no record took stay in `texts`, in order, and
// remain the caller's.
void AssignNearestTexts(KxArray<CPillarFitText*>& fits, KxArray<AcDbText*>& texts, double maxDistance);
