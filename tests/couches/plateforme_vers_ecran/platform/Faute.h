#pragma once
#include "shell/FPrincipal.h"
