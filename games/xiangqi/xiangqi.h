// Xiangqi position builder.
#pragma once

void XIANGQI();
