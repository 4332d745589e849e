// The start code: the application object, the three windows in their order, and the run.
#include "Project1.h"

#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

using vcl::Application;

void RunStartCode() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(AboutDlg);
    Application->CreateForm(OpstartDlg);
    Application->Run();
}
