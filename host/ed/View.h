#pragma once
// The view: nothing is drawn, but the editor keeps the view a user would see
// (its centre and height, in VIEWCTR and VIEWSIZE) because the pick box is
// measured on it, and counts display updates, zooms and the rubber bands of
// prompts for tests.

#include "ge/AcGePoint3d.h"

// Redraws nothing; counted.
void acedUpdateDisplay();

namespace kx::ed {

struct ViewState {
    AcGePoint3d center;
    double height = 1000.0;
    int zooms = 0;
    int displayUpdates = 0;
    // Rubber bands that prompts dragged from a base point, and whether the
    // last one was dashed (acedInitGet RSG_DASH).
    int rubberBands = 0;
    bool lastBandDashed = false;
};

// A point or distance prompt drags a line from its base point to the cursor.
void NoteRubberBand(bool dashed);

// Zooms to the window of two corners (in any order), kept 4:3 as a screen is.
void ZoomWindow(const AcGePoint3d& a, const AcGePoint3d& b);
// Zooms to the extents of the working database's model space (the whole
// drawing); an empty drawing keeps the view.
void ZoomExtents();
// Zooms to the extents as ZoomExtents does, but only once the view is first
// looked at (the pick box, VIEWCTR, VIEWSIZE, CurrentView) or a command is
// about to run, so that a drawing opened only to be saved again is never
// measured. The extents are those of the drawing as it is until then.
void ZoomExtentsWhenNeeded();
// Makes a zoom that waits for the view now.
void ResolveView();
ViewState CurrentView();
// Half the side of the pick box in drawing units: PICKBOX pixels of a view
// 800 pixels high.
double PickAperture();
// The host's ZOOM command ("_E", "_A" or "_W" with two corners).
void RegisterEditorCommands();

} // namespace kx::ed
