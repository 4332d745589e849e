// The start code: the application object, the three windows in their order, and the run.
#include "Forms.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

using vcl::Application;

int main(int argc, char* argv[]) {
    return vcl::RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(AboutDlg);
        Application->CreateForm(OpstartDlg);
        Application->Run();
    });
}
