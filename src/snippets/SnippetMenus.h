#pragma once

class QMenu;
class frmNotePad;

// Fill an editor window's Java and Servlet menus with their items.
void FillJavaMenu(QMenu &mnuJava, frmNotePad &window);
void FillServletMenu(QMenu &mnuServlet, frmNotePad &window);
