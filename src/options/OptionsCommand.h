#pragma once

// Tools > Options: the Options dialog, modal.
void showOptionsDialog();
