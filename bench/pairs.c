/* Times two programs on the same input in interleaved pairs (first, second, first,
   second...), each run started afresh with its standard input read from the start of
   the file and its output thrown away, and prints for each the median wall time and
   minor page faults of a run, and the median of the pairs' time ratios. One process
   runs them all, so that no shell's start-up is timed with them.

     pairs PAIRS INPUT FIRST SECOND

   prints, in nanoseconds and faults:

     first_ns N
     second_ns N
     ratio R        (the median of first/second over the pairs)
     first_faults N
     second_faults N */
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE /* wait4 */

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

struct run {
    double ns;
    long faults;
};

static int input_fd;
static posix_spawn_file_actions_t actions;

static double now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

/* One whole run of program; exits on anything that makes the timing meaningless. */
static struct run run_once(const char *program)
{
    char *argv[] = {(char *)program, NULL};
    struct rusage usage;
    struct run result;
    pid_t pid;
    int status = 0;
    int error;
    double start;

    if (lseek(input_fd, 0, SEEK_SET) != 0) {
        perror("pairs: lseek");
        exit(2);
    }
    start = now_ns();
    error = posix_spawn(&pid, program, &actions, NULL, argv, environ);
    if (error != 0) {
        fprintf(stderr, "pairs: cannot start %s: %s\n", program, strerror(error));
        exit(2);
    }
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            perror("pairs: wait4");
            exit(2);
        }
    result.ns = now_ns() - start;
    result.faults = usage.ru_minflt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "pairs: %s did not exit with 0 (status %d)\n", program, status);
        exit(2);
    }
    return result;
}

static int by_value(const void *a, const void *b)
{
    double x = *(const double *)a;
    double y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int count)
{
    qsort(values, (size_t)count, sizeof values[0], by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char **argv)
{
    int pairs = argc == 5 ? atoi(argv[1]) : 0;
    double *first_ns, *second_ns, *ratio, *first_faults, *second_faults;

    if (pairs <= 0) {
        fprintf(stderr, "usage: pairs PAIRS INPUT FIRST SECOND\n");
        return 2;
    }
    input_fd = open(argv[2], O_RDONLY);
    if (input_fd < 0) {
        perror(argv[2]);
        return 2;
    }
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    first_ns = malloc(5 * (size_t)pairs * sizeof(double));
    if (first_ns == NULL) {
        perror("pairs");
        return 2;
    }
    second_ns = first_ns + pairs;
    ratio = second_ns + pairs;
    first_faults = ratio + pairs;
    second_faults = first_faults + pairs;

    /* One pair untimed first: both programs and the input in the page cache. */
    run_once(argv[3]);
    run_once(argv[4]);
    for (int i = 0; i < pairs; ++i) {
        struct run first = run_once(argv[3]);
        struct run second = run_once(argv[4]);
        first_ns[i] = first.ns;
        second_ns[i] = second.ns;
        ratio[i] = first.ns / second.ns;
        first_faults[i] = (double)first.faults;
        second_faults[i] = (double)second.faults;
    }
    printf("first_ns %.0f\n", median(first_ns, pairs));
    printf("second_ns %.0f\n", median(second_ns, pairs));
    printf("ratio %.3f\n", median(ratio, pairs));
    printf("first_faults %.0f\n", median(first_faults, pairs));
    printf("second_faults %.0f\n", median(second_faults, pairs));
    free(first_ns);
    return 0;
}
