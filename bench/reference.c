/* The same dialogue written plainly in C, for comparison: scanf until a 0, qsort
   largest first, printf "%g, ". Same texts, same limits, no pause. */
#include <stdio.h>
#include <stdlib.h>

#define HEAP_MAX 1000

static double values[HEAP_MAX + 1];

static int larger_first(const void *a, const void *b)
{
    double x = *(const double *)a;
    double y = *(const double *)b;
    return (x < y) - (x > y);
}

static void list(int count)
{
    for (int i = 0; i < count; ++i)
        printf("%g, ", values[i]);
    printf("\n");
}

int main(void)
{
    int count = 0;
    double x = 0;
    printf("Program sortujacy liczby stosuja metode wstawiania do kopca\n");
    printf("Podaj liczby do sortowania, kazda potwierdz ENTERem, 0 konczy wprowadzanie liczb\n");
    while (count < HEAP_MAX + 1 && scanf("%lf", &x) == 1 && x != 0)
        values[count++] = x;
    printf("Wprowadzone liczby przed sortowaniem:\n");
    list(count);
    if (count <= HEAP_MAX)
        qsort(values, (size_t)count, sizeof values[0], larger_first);
    printf("Wprowadzone liczby po posortowaniu:\n");
    list(count);
    return 0;
}
