/*
 * Declares a ring of bytes behind an opaque handle, usable from C and C++.
 */
#ifndef RING_H
#define RING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ring ring_t;

ring_t* ring_new(size_t size);
int ring_put(ring_t* r, unsigned char c);
int ring_get(ring_t* r, unsigned char* c);
void ring_free(ring_t* r);

#ifdef __cplusplus
}
#endif

#endif /* RING_H */
