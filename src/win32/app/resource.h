#pragma once
#define IDS_INSTANCE_NAME 1
