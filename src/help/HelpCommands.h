#pragma once

enum class Documentation { Java, Servlet };

// Opens the online API documentation in the browser.
void ShowOnlineDocumentation(Documentation which);
// Help > About: the About box, modal.
void ShowAboutBox();
