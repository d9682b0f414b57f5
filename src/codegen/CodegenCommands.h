#pragma once

// The New File wizard over the frame's active (new) editor window.
void showNewFileWizard();
// The Add Method dialog over the frame's active editor window.
void showAddMethodDialog();
