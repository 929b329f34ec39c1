#pragma once
#define IDS_INSTANCE_NAME 1
// The program's icon; the lowest-numbered icon is the one the shell shows.
#define IDI_PROGRAM 1
