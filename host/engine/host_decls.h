// The host contract the engine works against.
#pragma once
#include "host/host.h"
