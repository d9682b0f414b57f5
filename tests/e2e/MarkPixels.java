import java.awt.Color;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;

/** Counts the pixels of the screen rectangle X Y WIDTH HEIGHT (the arguments) drawn in the
 *  error marks' red, for the end-to-end tests of the marks at the code (run as a source file:
 *  java MarkPixels.java X Y WIDTH HEIGHT). */
public class MarkPixels {
    public static void main(String[] args) throws Exception {
        Rectangle area = new Rectangle(Integer.parseInt(args[0]), Integer.parseInt(args[1]),
                                       Integer.parseInt(args[2]), Integer.parseInt(args[3]));
        BufferedImage image = new Robot().createScreenCapture(area);
        int count = 0;
        for (int y = 0; y < image.getHeight(); y++) {
            for (int x = 0; x < image.getWidth(); x++) {
                Color c = new Color(image.getRGB(x, y));
                if (Math.abs(c.getRed() - 0xd3) < 12 && Math.abs(c.getGreen() - 0x2f) < 12
                        && Math.abs(c.getBlue() - 0x2f) < 12)
                    count++;
            }
        }
        System.out.println(count);
    }
}
