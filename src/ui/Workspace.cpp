/*
 * Keeps the registered workspace in a non-owning pointer that the free helpers forward to, giving
 * null when none is registered; a workspace unregisters itself on destruction only if it is the
 * registered one, so destroying another leaves the registration intact.
 */
#include "Workspace.h"

namespace {

Workspace *s_workspace = nullptr;

} // namespace

Workspace::~Workspace()
{
    if (s_workspace == this)
        s_workspace = nullptr;
}

Workspace *Workspace::instance()
{
    return s_workspace;
}

void Workspace::setInstance(Workspace *workspace)
{
    s_workspace = workspace;
}

EditorWindow *activeEditorWindow()
{
    return s_workspace ? s_workspace->activeDocument() : nullptr;
}

QWidget *dialogParentWindow()
{
    return s_workspace ? s_workspace->dialogParent() : nullptr;
}
