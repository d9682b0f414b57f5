#pragma once

enum class Documentation { Java, Servlet };

// Opens the API documentation (Java or servlet) in the browser.
void ShowOnlineDocumentation(Documentation which);
// Help > About: the About box, modal.
void ShowAboutBox();
