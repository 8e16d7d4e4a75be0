#include "RegradeButton.h"

#include "TMainxifrm.h"
#include "health/RegradeRun.h"

#include <QPushButton>

void ConnectRegradeButton(TMainxifrm &main)
{
    main.setRegradeHandler([&main] {
        if (RunRegrade(&main, [&main](bool busy) { main.setRegradeBusy(busy); }))
            main.regradeButton()->hide();
    });
}
