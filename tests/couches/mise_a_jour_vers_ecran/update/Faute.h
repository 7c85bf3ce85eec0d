#pragma once
#include "platform/Reseau.h"
#include "shell/basvoPrincipal.h"
