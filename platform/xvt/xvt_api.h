// The XVT API the user interface calls: one header per family. In the
// remote library these are the request stubs; in the host program the
// local XVT layer over the headless screen. A family whose header is not
// there yet is left out.
#pragma once

#include "platform/xvt/xvt.h"

#if __has_include("platform/xvt/api/app.h")
#include "platform/xvt/api/app.h"
#endif
#if __has_include("platform/xvt/api/ctl.h")
#include "platform/xvt/api/ctl.h"
#endif
#if __has_include("platform/xvt/api/cxo.h")
#include "platform/xvt/api/cxo.h"
#endif
#if __has_include("platform/xvt/api/dm.h")
#include "platform/xvt/api/dm.h"
#endif
#if __has_include("platform/xvt/api/dwin.h")
#include "platform/xvt/api/dwin.h"
#endif
#if __has_include("platform/xvt/api/errmsg.h")
#include "platform/xvt/api/errmsg.h"
#endif
#if __has_include("platform/xvt/api/event.h")
#include "platform/xvt/api/event.h"
#endif
#if __has_include("platform/xvt/api/font.h")
#include "platform/xvt/api/font.h"
#endif
#if __has_include("platform/xvt/api/iostr.h")
#include "platform/xvt/api/iostr.h"
#endif
#if __has_include("platform/xvt/api/image.h")
#include "platform/xvt/api/image.h"
#endif
#if __has_include("platform/xvt/api/list.h")
#include "platform/xvt/api/list.h"
#endif
#if __has_include("platform/xvt/api/menu.h")
#include "platform/xvt/api/menu.h"
#endif
#if __has_include("platform/xvt/api/nav.h")
#include "platform/xvt/api/nav.h"
#endif
#if __has_include("platform/xvt/api/palet.h")
#include "platform/xvt/api/palet.h"
#endif
#if __has_include("platform/xvt/api/pict.h")
#include "platform/xvt/api/pict.h"
#endif
#if __has_include("platform/xvt/api/pmap.h")
#include "platform/xvt/api/pmap.h"
#endif
#if __has_include("platform/xvt/api/print.h")
#include "platform/xvt/api/print.h"
#endif
#if __has_include("platform/xvt/api/res.h")
#include "platform/xvt/api/res.h"
#endif
#if __has_include("platform/xvt/api/sbar.h")
#include "platform/xvt/api/sbar.h"
#endif
#if __has_include("platform/xvt/api/scr.h")
#include "platform/xvt/api/scr.h"
#endif
#if __has_include("platform/xvt/api/timer.h")
#include "platform/xvt/api/timer.h"
#endif
#if __has_include("platform/xvt/api/tx.h")
#include "platform/xvt/api/tx.h"
#endif
#if __has_include("platform/xvt/api/vobj.h")
#include "platform/xvt/api/vobj.h"
#endif
#if __has_include("platform/xvt/api/win.h")
#include "platform/xvt/api/win.h"
#endif
#if __has_include("platform/xvt/api/fsys-dialog.h")
#include "platform/xvt/api/fsys-dialog.h"
#endif
