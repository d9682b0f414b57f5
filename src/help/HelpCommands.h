#pragma once

enum class Documentation { Java, Servlet };

// Opens the API documentation (Java or servlet) in the browser.
void showOnlineDocumentation(Documentation which);
// Help > About: the About box, modal.
void showAboutBox();
