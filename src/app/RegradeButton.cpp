/*
 * Connects the main window's re-grade handler to RunRegrade, which toggles the window's busy state
 * and hides the button after a successful run.
 */
#include "RegradeButton.h"

#include "TMainxifrm.h"
#include "data/TfrmDM.h"
#include "health/RegradeRun.h"

#include <QPushButton>

void ConnectRegradeButton(TMainxifrm &main)
{
    main.setRegradeHandler([&main] {
        if (RunRegrade(DM().db(), &main, [&main](bool busy) { main.setRegradeBusy(busy); }))
            main.regradeButton()->hide();
    });
}
